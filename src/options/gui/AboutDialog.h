#pragma once

#include "widgets/Services.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace cfq {

// TFAbout, the About dialog: software code, version and manual code of the
// configurator, with the maker's web address. Its texts are fixed English texts in every language.
class AboutDialog : public QDialog
{
    Q_OBJECT

  public:
    AboutDialog(Services services, QWidget* parent);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow();
    QLabel* addLabel(const char* name, const QString& text, int left, int top);

    Services m_services;
    QLabel* m_productPicture;
    QLabel* m_titleLabel;
    QLabel* m_descriptionLabel;
    QLabel* m_addressLink;
    QLabel* m_codeValue;
    QLabel* m_versionValue;
    QLabel* m_manualCodeValue;
    QPushButton* m_okButton;
};

} // namespace cfq
