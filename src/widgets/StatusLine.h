#pragma once

#include <QLabel>
#include <QTimer>
#include <chrono>

namespace cfq {

// A line that tells what the program has just done, such as the file it
// wrote, for a few seconds and then clears itself. A text longer than the
// line is shortened in its middle, so a path keeps its file name, and shown
// whole as the hint.
class StatusLine : public QLabel
{
  public:
    static constexpr std::chrono::milliseconds kShownFor{6000};

    explicit StatusLine(QWidget* parent);

    void showMessage(const QString& text);
    // The text shown, whole; empty once it has cleared.
    const QString& message() const { return m_message; }
    // Clears the line when it runs out.
    QTimer& timer() { return m_timer; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showElided();

    QString m_message;
    QTimer m_timer;
};

} // namespace cfq
