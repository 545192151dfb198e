/*
 * Builds the About dialog: a drawn picture of the converter, fixed captions, value labels filled
 * from the model constants, and the maker's address as a link. The constructor places every widget
 * at a fixed position in a fixed-size client area. Each showing refills the value labels through
 * FormShow. The picture and the address label are watched by eventFilter, which opens the home
 * page through the injected services on a left-button release.
 */
#include "options/gui/AboutDialog.h"

#include "model/MakerSite.h"
#include "model/ModelIdentity.h"
#include "widgets/DialogParts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace cfq {
namespace {

// Client area size. The constructor and FormShow both pin the dialog to it, and the OK button is
// placed from its bottom-right corner.
constexpr int kClientWidth = 425;
constexpr int kClientHeight = 148;
// Left edge of the caption labels; kValueLeft is the left edge of the values beside them.
constexpr int kTextLeft = 124;
constexpr int kValueLeft = 236;

// The converter as a DIN-rail module: grey housing, status lights, the
// EtherCAT and Ethernet sockets at the top and the serial terminal block
// at the bottom.
QPixmap productPicture()
{
    // Same size as the label it is placed in. The background is transparent so the dialog
    // background shows around the housing.
    QPixmap picture(100, 128);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(QPen(QColor(70, 70, 70), 1.5));
    p.setBrush(QColor(210, 212, 215));
    p.drawRoundedRect(QRectF(14, 4, 72, 120), 6, 6);
    p.setBrush(QColor(38, 98, 168));
    p.drawRect(QRectF(14, 40, 72, 22));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(14, 40, 72, 22), Qt::AlignCenter, QStringLiteral("CFQ4410"));

    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(QColor(60, 60, 60));
    // Three sockets 17 wide at a pitch of 21, spanning x 20 to 79, inside the housing's 14 to 86.
    for (int socket = 0; socket < 3; ++socket)
        p.drawRect(QRectF(20 + socket * 21, 10, 17, 14));
    const QColor lights[] = {QColor(40, 190, 70), QColor(40, 190, 70), QColor(240, 170, 30),
                             QColor(210, 50, 50)};
    for (int light = 0; light < 4; ++light) {
        p.setBrush(lights[light]);
        // Four lights at a pitch of 16, centred at x 26, 42, 58 and 74.
        p.drawEllipse(QPointF(26 + light * 16, 74), 3.5, 3.5);
    }
    p.setBrush(QColor(40, 130, 60));
    p.drawRect(QRectF(22, 94, 56, 20));
    p.setBrush(QColor(190, 190, 190));
    // Five screws at a pitch of 11, centred from x 28 to 72, on the terminal block that spans 22
    // to 78.
    for (int screw = 0; screw < 5; ++screw)
        p.drawEllipse(QPointF(28 + screw * 11, 104), 3.5, 3.5);
    return picture;
}

} // namespace

AboutDialog::AboutDialog(Services services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("TFAbout"));
    setWindowTitle(QStringLiteral("About..."));
    applyDialogBackground(this);

    m_productPicture = new QLabel(this);
    m_productPicture->setObjectName(QStringLiteral("Image2"));
    m_productPicture->setPixmap(productPicture());
    m_productPicture->setGeometry(10, 10, 100, 128);

    // Each label starts at zero size and adjustSize fits it to its text, so the text decides the
    // width.
    m_titleLabel = addLabel("Label1", QStringLiteral("Software Mavrel "), kTextLeft, 10);
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    m_titleLabel->setFont(titleFont);
    // Fits the label again after the font change, because the larger bold font needs more room
    // than the size fitted to the default font.
    m_titleLabel->adjustSize();
    // The value labels start empty; FormShow fills them and resizes them each time the dialog is
    // shown.
    m_descriptionLabel = addLabel("Label2", QString(), kTextLeft, 32);
    addLabel("Label3", QStringLiteral("Software Code : "), kTextLeft, 56);
    m_codeValue = addLabel("Label9", QString(), kValueLeft, 56);
    addLabel("Label5", QStringLiteral("Version :"), kTextLeft, 74);
    m_versionValue = addLabel("Label10", QString(), kValueLeft, 74);
    addLabel("Label6", QStringLiteral("Document Code :"), kTextLeft, 92);
    m_manualCodeValue = addLabel("Label12", QString(), kValueLeft, 92);

    m_addressLink = addLabel("Label4", QString::fromStdString(maker::displayAddress()), kTextLeft, 120);
    m_addressLink->setStyleSheet(QStringLiteral("color: rgb(0, 70, 160); text-decoration: underline;"));
    // Both links get a pointing-hand cursor and this dialog as their event filter, which
    // eventFilter relies on to see their clicks.
    for (QLabel* link : {m_productPicture, m_addressLink}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    m_okButton = makeButton(this, "LbButton1", 80, 26);
    m_okButton->setText(QStringLiteral("OK"));
    // An 80 by 26 button placed 12 from the right and 10 from the bottom, at x 333, y 112.
    m_okButton->move(kClientWidth - 80 - 12, kClientHeight - 26 - 10);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(kClientWidth, kClientHeight);
    offerCloseBoxOnly(*this);
}

QLabel* AboutDialog::addLabel(const char* name, const QString& text, int left, int top)
{
    // makeLabel is given a zero-size rectangle; the size comes from adjustSize once the text is
    // set.
    QLabel* label = makeLabel(this, name, QRect(left, top, 0, 0));
    label->setText(text);
    label->adjustSize();
    return label;
}

void AboutDialog::showEvent(QShowEvent* event)
{
    // The base class handles the event first; FormShow then runs on every showing, not only the
    // first.
    QDialog::showEvent(event);
    FormShow();
}

void AboutDialog::FormShow()
{
    m_descriptionLabel->setText(QString::fromLatin1(model::kSoftwareDescription));
    m_codeValue->setText(QString::fromLatin1(model::kSoftwareCode));
    m_versionValue->setText(QString::fromLatin1(model::kSoftwareVersion));
    m_manualCodeValue->setText(QString::fromLatin1(model::kManualCode));
    // Each value label is refitted to its new text, because construction sized it for an empty
    // text.
    for (QLabel* value : {m_descriptionLabel, m_codeValue, m_versionValue, m_manualCodeValue})
        value->adjustSize();
    // Pins the size again so the refitted labels cannot change the dialog's size.
    setFixedSize(kClientWidth, kClientHeight);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only left-button releases on the two link labels open the page, and the event is consumed so
    // the label does not handle it as well. Every other event goes to the base filter.
    if ((watched == m_productPicture || watched == m_addressLink) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_services.openUrl(maker::homePageUrl());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cfq
