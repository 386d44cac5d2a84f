#include "ui/widgets/StatusLabel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace zf::ui {

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void StatusLabel::setStatusText(const QString& text, const QString& tip) {
    tip_ = tip;
    setText(text);
    updateTip();
}

QSize StatusLabel::minimumSizeHint() const {
    // As narrow as "…" and the frame: the rest of the text gives way, not the window.
    const int frame = 2 * frameWidth() + contentsMargins().left() + contentsMargins().right();
    return {frame + fontMetrics().horizontalAdvance(QStringLiteral("…")) + 4, QLabel::minimumSizeHint().height()};
}

void StatusLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect().adjusted(2, 0, -2, 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, int(Qt::AlignLeft | Qt::AlignVCenter), palette(), isEnabled(), shown,
                          foregroundRole());
}

void StatusLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    updateTip();
}

bool StatusLabel::event(QEvent* e) {
    const bool handled = QLabel::event(e);
    if (e->type() == QEvent::FontChange) updateTip();
    return handled;
}

void StatusLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    if (onDoubleClick && e->button() == Qt::LeftButton)
        onDoubleClick();
    else
        QLabel::mouseDoubleClickEvent(e);
}

void StatusLabel::updateTip() {
    // A tooltip of its own wins; otherwise a cut text shows whole as the tooltip.
    const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 4;
    setToolTip(!tip_.isEmpty() ? tip_ : (cut ? text() : QString()));
}

} // namespace zf::ui
