#include "ui/widgets/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace zf::ui {
namespace {

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// The picture in the SVG's 128 x 128 coordinates.
void paint(QPainter& p) {
    const QColor outline(0x14, 0x2c, 0x66), dark(0x2a, 0x1a, 0x0c);
    QRadialGradient ball(QPointF(0.38 * 128 - 4, 0.32 * 128 - 4), 0.75 * 120);
    ball.setColorAt(0, QColor(0x5b, 0x8d, 0xef));
    ball.setColorAt(1, QColor(0x1d, 0x3f, 0x8f));
    p.setPen(QPen(outline, 3));
    p.setBrush(ball);
    p.drawEllipse(QPointF(64, 64), 60, 60);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0x73, 0x1c)); // ears
    p.drawPath(polygon({{26, 22}, {52, 44}, {30, 62}}));
    p.drawPath(polygon({{102, 22}, {76, 44}, {98, 62}}));
    p.setBrush(QColor(0x3b, 0x24, 0x12));
    p.drawPath(polygon({{31, 32}, {46, 45}, {33, 55}}));
    p.drawPath(polygon({{97, 32}, {82, 45}, {95, 55}}));

    QPainterPath head(QPointF(22, 50)); // head
    head.quadTo(64, 30, 106, 50);
    head.lineTo(64, 112);
    head.closeSubpath();
    p.setBrush(QColor(0xf2, 0x8a, 0x2e));
    p.drawPath(head);
    p.setBrush(QColor(0xff, 0xf6, 0xea)); // cheeks
    for (const double side : {22.0, 106.0}) {
        QPainterPath cheek(QPointF(side, 50));
        cheek.quadTo(side == 22 ? 40 : 88, 72, 64, 78);
        cheek.lineTo(64, 112);
        cheek.closeSubpath();
        p.drawPath(cheek);
    }
    p.setBrush(dark); // eyes and nose
    p.drawEllipse(QPointF(47, 60), 5, 6);
    p.drawEllipse(QPointF(81, 60), 5, 6);
    QPainterPath nose(QPointF(57, 104));
    nose.quadTo(64, 99, 71, 104);
    nose.lineTo(64, 112);
    nose.closeSubpath();
    p.drawPath(nose);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(48.5, 58), 1.6, 1.6);
    p.drawEllipse(QPointF(82.5, 58), 1.6, 1.6);

    p.setPen(QPen(outline, 3)); // the number on the ball
    p.drawEllipse(QPointF(104, 100), 19, 19);
    QFont f("DejaVu Sans");
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(outline);
    p.drawText(QRectF(85, 81, 38, 38), Qt::AlignCenter, QStringLiteral("20"));
}

} // namespace

QIcon appIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(size / 128.0, size / 128.0);
        paint(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace zf::ui
