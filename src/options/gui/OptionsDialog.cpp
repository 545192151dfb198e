/*
 * Builds and runs the software options dialog with three tabs: languages, the internet connection
 * with a manual version check, and table editor settings. The constructor creates the pages, binds
 * widgets to text-table indices through TextBindings and applies the texts. Every showing reloads
 * the options into the widgets and rebuilds the language list from the folder. Picking a language
 * asks first and then applies it at once through the changeLanguage callback, while the options,
 * the language name included, are written back only in Btn_OKClick. Show_Page, SL_Languages and
 * Language_In_Use are the state that paging, slot clicks and labels share.
 */
#include "options/gui/OptionsDialog.h"

#include "base/MessageService.h"
#include "i18n/Language.h"
#include "options/LanguagePages.h"
#include "versioncheck/gui/VersionCheck.h"
#include "widgets/DialogParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cfq {
namespace {

// Side of the square slot a flag is shown in. Larger pictures are scaled down to fit; smaller ones
// keep their own size.
constexpr int kFlagSize = 48;

QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

// A flag picture fitted into its slot; a picture that cannot be read counts
// as missing.
QPixmap flagPixmap(const std::filesystem::path& file)
{
    // A file Qt cannot load gives a null pixmap, which showSlot treats as no picture.
    QPixmap picture(toQString(file.string()));
    // Only shrinks, and keeps the proportions: a 64 by 32 picture becomes 48 by 24.
    if (picture.width() > kFlagSize || picture.height() > kFlagSize)
        picture = picture.scaled(kFlagSize, kFlagSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

} // namespace

OptionsDialog::OptionsDialog(const TextTable& textTable, Options& options, std::filesystem::path languageDir,
                             Services services, VersionCheck& versionCheck,
                             std::function<void(const std::string& languageName)> changeLanguage,
                             QWidget* parent)
    : QDialog(parent), m_textTable(textTable), m_options(options), m_languageDir(std::move(languageDir)),
      m_services(std::move(services)), m_versionCheck(versionCheck),
      m_changeLanguage(std::move(changeLanguage)), m_texts(textTable)
{
    setObjectName(QStringLiteral("TFSoftOptions"));
    applyDialogBackground(this);
    // P_Title must exist before bindTexts, which binds its description label.
    P_Title = new TitlePanel(this);

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    PC_Options->addTab(createLanguagePage(), QString());
    PC_Options->addTab(createConnectionPage(), QString());
    PC_Options->addTab(createSettingsPage(), QString());
    // All four boxes share one handler, which only updates which connection controls are enabled.
    for (QCheckBox* box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::CB_En_ConClick);

    Btn_OK = makeButton(this, "Btn_OK");
    Btn_Cancel = makeButton(this, "Btn_Cancel");
    connect(Btn_OK, &QPushButton::clicked, this, &OptionsDialog::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pages = new QVBoxLayout;
    pages->setContentsMargins(8, 8, 8, 4);
    pages->addWidget(PC_Options);
    QVBoxLayout* layout = titledColumn(this, P_Title);
    layout->addLayout(pages, 1);
    layout->addLayout(buttonRow({Btn_OK, Btn_Cancel}));

    // The dialog has a fixed size, and the layouts arrange the widgets within it.
    setFixedSize(509, 373);
    offerCloseBoxOnly(*this);
    // bindTexts needs every widget created above; Set_Lang then writes the table's current texts
    // into them.
    bindTexts();
    Set_Lang();
}

QWidget* OptionsDialog::createLanguagePage()
{
    TS_Language = new QWidget;
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    L_Sel_Lang = new QLabel(TS_Language);
    L_Sel_Lang->setObjectName(QStringLiteral("L_Sel_Lang"));
    L_Sel_Lang->setTextFormat(Qt::PlainText);
    L_Page_Lang = new QLabel(TS_Language);
    L_Page_Lang->setObjectName(QStringLiteral("L_Page_Lang"));
    L_Page_Lang->setTextFormat(Qt::PlainText);
    L_Page_Lang->setAlignment(Qt::AlignCenter);

    // Slots 0 to 2 fill the left column from the top, slots 3 to 5 the right.
    auto* slotGrid = new QGridLayout;
    slotGrid->setHorizontalSpacing(10);
    slotGrid->setVerticalSpacing(4);
    // Each slot is a flag picture and a name label. Both are watched by this dialog's eventFilter,
    // so a click on either picks the language.
    for (int slot = 0; slot < kLanguagesPerPage; ++slot) {
        const QString number = QString::number(slot + 1);
        m_flagPictures[slot] = new QLabel(TS_Language);
        m_flagPictures[slot]->setObjectName(QStringLiteral("I_L") + number);
        m_flagPictures[slot]->setFixedSize(kFlagSize, kFlagSize);
        m_flagPictures[slot]->setAlignment(Qt::AlignCenter);
        m_languageLinks[slot] = new QLabel(TS_Language);
        m_languageLinks[slot]->setObjectName(QStringLiteral("L_L") + number);
        // A language's name is its file's name, shown as it stands.
        m_languageLinks[slot]->setTextFormat(Qt::PlainText);
        QFont nameFont = m_languageLinks[slot]->font();
        nameFont.setBold(true);
        m_languageLinks[slot]->setFont(nameFont);
        for (QLabel* component : {m_flagPictures[slot], m_languageLinks[slot]}) {
            component->setCursor(Qt::PointingHandCursor);
            component->installEventFilter(this);
        }
        // For example, slot 4 goes to row 1, columns 2 and 3.
        const int row = slot % 3;
        const int column = (slot / 3) * 2;
        slotGrid->addWidget(m_flagPictures[slot], row, column);
        slotGrid->addWidget(m_languageLinks[slot], row, column + 1);
    }
    slotGrid->setColumnMinimumWidth(0, kFlagSize);
    slotGrid->setColumnMinimumWidth(2, kFlagSize);
    slotGrid->setColumnStretch(1, 1);
    slotGrid->setColumnStretch(3, 1);

    Btn_Prev = makeButton(TS_Language, "Btn_Prev", 100, 26);
    Btn_Next = makeButton(TS_Language, "Btn_Next", 100, 26);
    // Both buttons go to one slot, which tells them apart by sender().
    connect(Btn_Prev, &QPushButton::clicked, this, &OptionsDialog::Btn_NextClick);
    connect(Btn_Next, &QPushButton::clicked, this, &OptionsDialog::Btn_NextClick);
    auto* paging = new QHBoxLayout;
    paging->addWidget(Btn_Prev);
    paging->addWidget(L_Page_Lang, 1);
    paging->addWidget(Btn_Next);

    auto* layout = new QVBoxLayout(TS_Language);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(4);
    layout->addWidget(L_Sel_Lang);
    layout->addLayout(slotGrid);
    layout->addStretch();
    layout->addLayout(paging);
    return TS_Language;
}

QWidget* OptionsDialog::createConnectionPage()
{
    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    CB_En_Con = new QCheckBox(TS_Con_Options);
    CB_En_Con->setObjectName(QStringLiteral("CB_En_Con"));
    CB_Update = new QCheckBox(TS_Con_Options);
    CB_Update->setObjectName(QStringLiteral("CB_Update"));
    Btn_Check_Update = makeButton(TS_Con_Options, "Btn_Check_Update", 240, 28);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &OptionsDialog::Btn_Check_UpdateClick);
    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->setWordWrap(true);
    LL_Check_Update->setTextFormat(Qt::RichText);
    connect(LL_Check_Update, &QLabel::linkActivated, this, &OptionsDialog::LL_Check_UpdateLinkClick);

    auto* indented = new QHBoxLayout;
    indented->addSpacing(22);
    indented->addWidget(CB_Update, 1);
    auto* layout = new QVBoxLayout(TS_Con_Options);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(CB_En_Con);
    layout->addLayout(indented);
    layout->addSpacing(14);
    layout->addWidget(Btn_Check_Update);
    layout->addWidget(LL_Check_Update);
    layout->addStretch();
    return TS_Con_Options;
}

QWidget* OptionsDialog::createSettingsPage()
{
    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = new QCheckBox(TS_Soft_Settings);
    CB_Soft_Set_Jump_Table->setObjectName(QStringLiteral("CB_Soft_Set_Jump_Table"));
    CB_DoubleClick_Auto_Size = new QCheckBox(TS_Soft_Settings);
    CB_DoubleClick_Auto_Size->setObjectName(QStringLiteral("CB_DoubleClick_Auto_Size"));

    auto* layout = new QVBoxLayout(TS_Soft_Settings);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(CB_Soft_Set_Jump_Table);
    layout->addWidget(CB_DoubleClick_Auto_Size);
    layout->addStretch();
    return TS_Soft_Settings;
}

void OptionsDialog::bindTexts()
{
    // Texts 304 to 306 are not set on a widget. The lambda ignores the text it receives and
    // rebuilds both language labels from the table for the page shown, because those labels join
    // several texts with names and numbers.
    const auto composeLanguageLabels = [this](const QString&) { showLanguageLabels(Show_Page); };
    m_texts.windowTitle(this, 300);
    m_texts.text(P_Title->L_SW_Desc, 301);
    m_texts.tab(PC_Options, 0, 302);
    m_texts.tab(PC_Options, 1, 303);
    m_texts.custom(304, composeLanguageLabels);
    m_texts.custom(305, composeLanguageLabels);
    m_texts.custom(306, composeLanguageLabels);
    m_texts.text(Btn_Prev, 307);
    m_texts.text(Btn_Next, 308);
    m_texts.text(CB_En_Con, 309);
    m_texts.text(CB_Update, 310);
    m_texts.text(Btn_Check_Update, 311);
    m_texts.text(Btn_OK, 312);
    m_texts.text(Btn_Cancel, 313);
    m_texts.tab(PC_Options, 2, 319);
    m_texts.text(CB_Soft_Set_Jump_Table, 320);
    m_texts.text(CB_DoubleClick_Auto_Size, 321);
}

std::vector<int> OptionsDialog::textIndices() const
{
    // Texts bound in bindTexts; the ones appended below are read only when a check answers or a
    // language is picked, so no widget is bound to them.
    std::vector<int> indices = m_texts.indices();
    // The manual check's answers and the language question.
    appendTextIndices(indices, {TextId::OptionsNewVersionAvailable, TextId::NoUpdateAvailable});
    appendTextIndices(indices, languageChangeTexts());
    return indices;
}

void OptionsDialog::Set_Lang()
{
    m_texts.apply();
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void OptionsDialog::FormShow()
{
    // Counts this showing before anything else, so the callback in Btn_Check_UpdateClick drops an
    // answer to a check started in an earlier showing.
    ++m_showing;
    // Starts from the stored language, so a language picked in an earlier showing that ended with
    // Cancel is not carried over in Language_In_Use.
    Language_In_Use = m_options.Language_Name;
    Create_Lang_List();
    // Enabling first follows the boxes' current state. Setting the boxes below runs it again
    // through the toggled signal whenever a box's state changes.
    Update_CheckBox();
    // Hides the answer of any earlier check.
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(m_options.Enable_Internet);
    CB_Update->setChecked(m_options.Enable_Update);
    CB_Soft_Set_Jump_Table->setChecked(m_options.tables.Enable_Jump_Field_Tables);
    CB_DoubleClick_Auto_Size->setChecked(m_options.tables.Double_Click_Auto_Size);
}

void OptionsDialog::Create_Lang_List()
{
    // The folder is read again on every showing, so files added or removed meanwhile are seen, and
    // the view returns to page 1.
    SL_Languages = cfq::languageFiles(m_languageDir);
    Show_Page = 1;
    Update_Lang_Page(1);
}

void OptionsDialog::showLanguageLabels(int page)
{
    L_Sel_Lang->setText(toQString(selectedLanguageLabel(m_textTable, Language_In_Use)));
    L_Page_Lang->setText(toQString(pageLabel(m_textTable, page, languagePageCount(SL_Languages.size()))));
}

void OptionsDialog::Update_Lang_Page(int Num_Page)
{
    const int pageCount = languagePageCount(SL_Languages.size());
    showLanguageLabels(Num_Page);
    // With 13 languages on page 3 of 3, Prev is shown and Next is hidden; with a single page, both
    // are hidden.
    Btn_Prev->setVisible(Num_Page != 1);
    Btn_Next->setVisible(Num_Page != pageCount);

    // Slots past the page's last language are hidden: page 3 of 13 languages fills slot 0 and
    // hides slots 1 to 5.
    const int shown = languagesOnPage(SL_Languages.size(), Num_Page);
    for (int slot = 0; slot < kLanguagesPerPage; ++slot) {
        if (slot < shown) {
            showSlot(slot, languageNameOf(SL_Languages[languageIndex(Num_Page, slot)]));
        } else {
            m_flagPictures[slot]->hide();
            m_languageLinks[slot]->hide();
        }
    }
}

void OptionsDialog::showSlot(int slot, const std::string& languageName)
{
    m_languageLinks[slot]->setText(toQString(languageName));
    m_languageLinks[slot]->show();
    const auto file = flagPicture(m_languageDir, languageName);
    // No file, or a file that does not load, hides the slot's picture while the name stays shown.
    const QPixmap picture = file ? flagPixmap(*file) : QPixmap();
    m_flagPictures[slot]->setPixmap(picture);
    m_flagPictures[slot]->setVisible(!picture.isNull());
}

void OptionsDialog::Btn_NextClick()
{
    // Steps at most one page and never past either end; the page is redrawn even when it did not
    // change.
    if (sender() == Btn_Next && languagePageCount(SL_Languages.size()) >= Show_Page + 1)
        ++Show_Page;
    else if (sender() == Btn_Prev && Show_Page > 1)
        --Show_Page;
    Update_Lang_Page(Show_Page);
}

int OptionsDialog::slotOf(const QWidget* component) const
{
    for (int slot = 0; slot < kLanguagesPerPage; ++slot) {
        if (component == m_flagPictures[slot] || component == m_languageLinks[slot])
            return slot;
    }
    return -1;
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only the widgets of a language slot are taken; releases on anything else go on to the
        // base class.
        if (auto* component = qobject_cast<QWidget*>(watched); component && slotOf(component) >= 0) {
            LangClick(component);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::LangClick(QWidget* slotComponent)
{
    const int slot = slotOf(slotComponent);
    // Ignores a component that belongs to no slot, and a slot with no language behind it on the
    // page shown.
    if (slot < 0 || languageIndex(Show_Page, slot) >= SL_Languages.size())
        return;
    const std::size_t entry = languageIndex(Show_Page, slot);
    const std::string languageName = languageNameOf(SL_Languages[entry]);
    // A refusal leaves both the language in use and the shown texts as they were.
    if (!m_services.messages.question(languageChangeQuestion(m_textTable, Language_In_Use, languageName)))
        return;
    Language_In_Use = languageName;

    // The texts change now; the stored language changes only on OK.
    m_changeLanguage(languageName);
    // Rebuilds the labels because Language_In_Use changed; the page shown is kept.
    showLanguageLabels(Show_Page);
}

void OptionsDialog::CB_En_ConClick()
{
    Update_CheckBox();
}

void OptionsDialog::Update_CheckBox()
{
    // Update can be chosen only while internet access is on, and the manual check is enabled only
    // when both boxes are checked.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void OptionsDialog::Btn_Check_UpdateClick()
{
    // Captures the showing count, so an answer that arrives after the dialog was closed and shown
    // again is dropped.
    const int showing = m_showing;
    m_versionCheck.Check_Version(this, [this, showing](bool newer) {
        if (showing != m_showing)
            return;
        if (newer) {
            // A newer version is shown as a link built by newVersionLink; a click on it reaches
            // LL_Check_UpdateLinkClick through linkActivated.
            LL_Check_Update->setText(newVersionLink(m_texts.textOf(TextId::OptionsNewVersionAvailable)));
        } else {
            // The label takes rich text, so the plain answer is escaped to show exactly as
            // written.
            LL_Check_Update->setText(m_texts.textOf(TextId::NoUpdateAvailable).toHtmlEscaped());
        }
        LL_Check_Update->show();
    });
}

void OptionsDialog::LL_Check_UpdateLinkClick(const QString& link)
{
    // Opens whatever target the activated link carries.
    m_services.openUrl(link.toStdString());
}

void OptionsDialog::Btn_OKClick()
{
    // Only here are the dialog's choices written to the options; Cancel leaves them unchanged.
    m_options.Language_Name = Language_In_Use;
    m_options.Enable_Internet = CB_En_Con->isChecked();
    m_options.Enable_Update = CB_Update->isChecked();
    m_options.tables.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
    m_options.tables.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

} // namespace cfq
