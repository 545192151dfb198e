/*
 * Checks the device update dialog's form without running an update. The tests cover filling the
 * address fields from the remembered choices on each showing, moving between fields on a full
 * stop, and reloading texts from the text table. They also cover the fixed panel layout and Cancel
 * closing without storing anything. Every test builds a fresh fixture with a scripted echo client
 * that no test here ever asks to ping.
 */
#include "DeviceUpdateDialogFixture.h"
#include "support/GuiTestSupport.h"

#include <QLabel>
#include <QTest>

namespace cfq::test {

class DeviceUpdateDialogTest : public QObject
{
    Q_OBJECT

  private:
    // The script is shared by all slots of the one test object. No slot presses Update, so its
    // host list stays empty for the Cancel test's check.
    std::shared_ptr<IcmpScript> m_script = std::make_shared<IcmpScript>();

  private slots:
    void showingFillsTheFieldsFromTheRememberedAddressAndChoices()
    {
        DeviceUpdateDialogFixture fixture(scriptedIcmp(m_script));
        DeviceUpdateDialog& dialog = *fixture.dialog;
        QCOMPARE(dialog.E_IP1->text(), QStringLiteral("0"));
        QCOMPARE(dialog.E_IP4->text(), QStringLiteral("0"));

        dialog.show();
        QCOMPARE(dialog.E_IP1->text(), QStringLiteral("192"));
        QCOMPARE(dialog.E_IP2->text(), QStringLiteral("168"));
        QCOMPARE(dialog.E_IP3->text(), QStringLiteral("2"));
        QCOMPARE(dialog.E_IP4->text(), QStringLiteral("205"));
        QCOMPARE(dialog.CB_Update_Options->currentIndex(), 0);
        QCOMPARE(dialog.CB_Update_Options->currentText(), QStringLiteral("Firmware + Configuration"));
        QVERIFY(dialog.CB_Update_Option_Read_Back->isChecked());
        QCOMPARE(child<QLabel>(&dialog, "L_SW_Code")->text(), QStringLiteral("CFQ4410"));
        dialog.hide();

        fixture.choices.Update_Option = 2;
        fixture.choices.Read_Back = false;
        fixture.choices.Device_IP_Address = " 10.0.0.7 ";
        dialog.show();
        QCOMPARE(dialog.E_IP1->text(), QStringLiteral("10"));
        QCOMPARE(dialog.E_IP4->text(), QStringLiteral("7"));
        QCOMPARE(dialog.CB_Update_Options->currentText(), QStringLiteral("Configuration"));
        QVERIFY(!dialog.CB_Update_Option_Read_Back->isChecked());
    }

    void addressThatDoesNotSplitLeavesTheFieldsAsTheyWere()
    {
        for (const char* stored : {"", "10.0.0.300", "1.2.3", "1.2.3.4.5"}) {
            DeviceUpdateDialogFixture fixture(scriptedIcmp(m_script));
            fixture.typeAddress("11", "12", "13", "14");
            fixture.choices.Device_IP_Address = stored;
            fixture.dialog->show();
            QCOMPARE(fixture.dialog->E_IP1->text(), QStringLiteral("11"));
            QCOMPARE(fixture.dialog->E_IP4->text(), QStringLiteral("14"));
        }
    }

    // A full stop is never typed into a field. It moves focus to the next field, but in the last
    // field it is dropped and focus stays, so "20" then ".5" gives "205". With E_IP3 disabled, a
    // full stop in E_IP2 leaves focus where it is.
    void fullStopMovesToTheNextFieldAndIsNeverTyped()
    {
        DeviceUpdateDialogFixture fixture(scriptedIcmp(m_script));
        DeviceUpdateDialog& dialog = *fixture.dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(dialog.E_IP1->hasFocus());

        dialog.E_IP1->clear();
        QTest::keyClicks(dialog.E_IP1, QStringLiteral("192."));
        QCOMPARE(dialog.E_IP1->text(), QStringLiteral("192"));
        QVERIFY(dialog.E_IP2->hasFocus());
        QTest::keyClicks(dialog.E_IP2, QStringLiteral("."));
        QVERIFY(dialog.E_IP3->hasFocus());
        QTest::keyClicks(dialog.E_IP3, QStringLiteral("."));
        QVERIFY(dialog.E_IP4->hasFocus());

        dialog.E_IP4->setText(QStringLiteral("20"));
        dialog.E_IP4->end(false);
        QTest::keyClicks(dialog.E_IP4, QStringLiteral(".5"));
        QCOMPARE(dialog.E_IP4->text(), QStringLiteral("205"));
        QVERIFY(dialog.E_IP4->hasFocus());

        dialog.E_IP3->setEnabled(false);
        dialog.E_IP2->setFocus();
        QTest::keyClicks(dialog.E_IP2, QStringLiteral("."));
        QVERIFY(dialog.E_IP2->hasFocus());
        for (QLineEdit* field : {dialog.E_IP1, dialog.E_IP2, dialog.E_IP3, dialog.E_IP4})
            QVERIFY(!field->text().contains(QLatin1Char('.')));
    }

    // Set_Lang rereads every text from the table and refills the option combo, which resets the
    // selection from 2 to 0. Showing the dialog rereads the texts as well.
    void textsComeFromTheTableAtEveryShowingAndLanguageChange()
    {
        DeviceUpdateDialogFixture fixture(scriptedIcmp(m_script));
        DeviceUpdateDialog& dialog = *fixture.dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Device by Ethernet (UDP)"));
        QCOMPARE(dialog.Btn_Update->text(), QStringLiteral("Execute Update Firmware"));
        QCOMPARE(dialog.E_IP3->toolTip(), QStringLiteral("Insert third byte of IP Address"));
        QCOMPARE(dialog.CB_Update_Options->count(), 3);
        QCOMPARE(dialog.CB_Update_Options->itemText(1), QStringLiteral("Firmware"));

        fixture.textTable.set(1202, "Aggiorna dispositivo");
        fixture.textTable.set(1216, "Solo firmware");
        fixture.dialog->CB_Update_Options->setCurrentIndex(2);
        dialog.Set_Lang();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Aggiorna dispositivo"));
        QCOMPARE(dialog.CB_Update_Options->itemText(1), QStringLiteral("Solo firmware"));
        QCOMPARE(dialog.CB_Update_Options->currentIndex(), 0);

        fixture.textTable.set(1218, "Rilettura");
        dialog.show();
        QCOMPARE(dialog.CB_Update_Option_Read_Back->text(), QStringLiteral("Rilettura"));

        // Each index the dialog reads must have built-in text other than a single space.
        const int used[] = {1202, 1203, 1206, 1214, 1215, 1216, 1217, 1218, 1219, 1220,
                            1221, 1222, 1223, 1224, 1232, 1233, 1234, 1235, 1236, 1237};
        for (int index : used)
            QVERIFY2(builtinText(index) != " ", qPrintable(QString::number(index)));
    }

    // The four panels stack with no gaps: 69 + 49 + 72 + 40 = 230, the dialog's full height, and
    // each panel spans the full 449-pixel width.
    void panelsStackToTheClientAreaOfTheDialog()
    {
        DeviceUpdateDialogFixture fixture(scriptedIcmp(m_script));
        DeviceUpdateDialog& dialog = *fixture.dialog;
        dialog.show();
        QCOMPARE(dialog.size(), QSize(449, 230));
        const char* panels[] = {"P_Title", "P_IP_Address", "P_Options", "P_Button"};
        const int heights[] = {69, 49, 72, 40};
        int top = 0;
        for (int i = 0; i < 4; ++i) {
            auto* panel = child<QWidget>(&dialog, panels[i]);
            QVERIFY2(panel, panels[i]);
            QCOMPARE(panel->geometry(), QRect(0, top, 449, heights[i]));
            top += heights[i];
        }
        QCOMPARE(dialog.E_IP2->width(), 41);
        QCOMPARE(dialog.Btn_Update->size(), QSize(228, 28));
        QCOMPARE(dialog.Btn_Cancel->size(), QSize(110, 28));
        QCOMPARE(dialog.Form_Type, 0);
    }

    // Cancel rejects the dialog without pinging, storing the typed address or writing a job.
    void cancelClosesWithoutStoringAnything()
    {
        DeviceUpdateDialogFixture fixture(scriptedIcmp(m_script));
        fixture.dialog->show();
        fixture.typeAddress("127", "0", "0", "1");
        QTest::mouseClick(fixture.dialog->Btn_Cancel, Qt::LeftButton);
        QCOMPARE(fixture.dialog->result(), int(QDialog::Rejected));
        QVERIFY(!fixture.dialog->isVisible());
        QCOMPARE(fixture.choices.Device_IP_Address, std::string("192.168.2.205"));
        QVERIFY(m_script->hosts.empty());
        QVERIFY(!std::filesystem::exists(fixture.jobFile()));
    }
};

} // namespace cfq::test

QTEST_MAIN(cfq::test::DeviceUpdateDialogTest)
#include "DeviceUpdateDialogTest.moc"
