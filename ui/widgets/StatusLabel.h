#pragma once
// A status bar panel: one line of text, cut with "…" where the panel is too narrow (the whole text
// then shows as the tooltip), so that a long status text never makes the window wider.
#include <QLabel>
#include <functional>

namespace zf::ui {

class StatusLabel : public QLabel {
public:
    explicit StatusLabel(QWidget* parent = nullptr);

    // The text and, when given, a tooltip of its own; otherwise a cut text is its own tooltip.
    void setStatusText(const QString& text, const QString& tip = {});
    QSize minimumSizeHint() const override;
    // Run on a double click (the note opens the file it names).
    std::function<void()> onDoubleClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void updateTip();
    QString tip_;
};

} // namespace zf::ui
