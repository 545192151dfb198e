/*
 * Loads each shipped language into a MainWindow, applies it with Change_Language, and checks that
 * no visible label or button needs more width or lines than it is given. The check covers the main
 * window and every tab page of three of its dialogs. English gets no file; Italian and German are
 * copied from CFQ_TRANSLATIONS_DIR into a temporary LANGUAGE folder. A local HTTP server answers
 * the version check with a version that makes the update link show, so the link is measured too.
 */
#include "app/AppState.h"
#include "app/MainWindow.h"
#include "i18n/Language.h"
#include "options/gui/OptionsDialog.h"
#include "support/GuiTestSupport.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace cfq {

// The shipped languages' texts fit the components of the main window and of
// the dialogs that show them.
class TranslationFitTest : public QObject
{
    Q_OBJECT

  private:
    // Labels and buttons shown in the window whose text needs more room than
    // the component or its parent gives.
    static QStringList clippedTexts(QWidget* window)
    {
        QStringList clipped;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // The cast comes before the visibility test because a wrapping label is measured
            // differently from other labels and buttons.
            auto* label = qobject_cast<QLabel*>(widget);
            if (!widget->isVisible())
                continue;
            // A wrapping label counts as clipped only when the height it needs at its current
            // width exceeds its height; it is never reported as too narrow.
            if (label && label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    clipped << QStringLiteral("%1 (too many lines)").arg(widget->objectName());
                continue;
            }
            // Widgets other than labels and buttons are skipped.
            if (!label && !qobject_cast<QAbstractButton*>(widget))
                continue;
            const int needed = widget->sizeHint().width();
            // A widget is clipped when its preferred width exceeds its own width or runs past its
            // parent's right edge. Example: a button at x 300 that needs 120 px inside a 400 px
            // parent ends at 420, so it reports 120 px needed and min(width, 100) px given.
            if (needed > widget->width() || widget->x() + needed > widget->parentWidget()->width())
                clipped << QStringLiteral("%1 (%2 px needed, %3 px given)")
                               .arg(widget->objectName())
                               .arg(needed)
                               .arg(std::min(widget->width(), widget->parentWidget()->width() - widget->x()));
        }
        return clipped;
    }

  private slots:
    // There is one row per language, and the slot below runs once for each row.
    void textsFitTheirComponents_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("English");
        QTest::newRow("Italiano") << QStringLiteral("Italiano");
        QTest::newRow("Deutsch") << QStringLiteral("Deutsch");
    }

    void textsFitTheirComponents()
    {
        QFETCH(QString, language);
        test::TempDir dir;
        // Only the two translated files are copied, because the English texts need no file.
        for (const char* shipped : {"Italiano.lng", "Deutsch.lng"}) {
            const auto source = std::filesystem::path(CFQ_TRANSLATIONS_DIR) / shipped;
            test::writeFile(dir / "LANGUAGE" / shipped, test::readFile(source));
        }
        test::RecordingMessages messages;
        AppState state;
        // The window takes this reply as a newer version and shows its update link.
        test::LocalHttpServer server(test::LocalHttpServer::okReply("VER. 1.002"));
        MainWindow main(state, {messages, [](const std::string&) {}, server.url().toStdString()}, dir.path());
        // The language is set and loaded before Change_Language so the window relabels itself from
        // this table; the QCOMPARE confirms that loading kept the name.
        state.options.Language_Name = language.toStdString();
        loadLanguage(state.Text_Table, state.folders.Language_Dir, state.options.Language_Name);
        QCOMPARE(QString::fromStdString(state.options.Language_Name), language);
        main.Change_Language();

        // The new-version link shows too.
        main.Timer_UpdateTimer();
        QTRY_VERIFY(!main.findChild<QLabel*>(QStringLiteral("LL_Update"))->isHidden());
        main.show();
        // Widths are measured only once the window is shown, laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QStringList clippedMain = clippedTexts(&main);
        QVERIFY2(clippedMain.isEmpty(), qPrintable(clippedMain.join(QStringLiteral(", "))));

        // clippedTexts skips hidden widgets, so each dialog is shown and every tab page is made
        // current in turn before it is measured.
        for (const char* name : {"TFNew_Project", "TFOpenConf", "TFSoftOptions"}) {
            auto* dialog = main.findChild<QDialog*>(QString::fromLatin1(name));
            dialog->show();
            auto* pages = dialog->findChild<QTabWidget*>();
            // A dialog without a tab widget is checked once, as a single page.
            for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
                if (pages)
                    pages->setCurrentIndex(page);
                const QStringList clipped = clippedTexts(dialog);
                QVERIFY2(clipped.isEmpty(), qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") +
                                                       clipped.join(QStringLiteral(", "))));
            }
            dialog->hide();
        }
    }
};

} // namespace cfq

QTEST_MAIN(cfq::TranslationFitTest)
#include "TranslationFitTest.moc"
