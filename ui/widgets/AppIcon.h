#pragma once
// The program's icon: the fox's head in front of a lottery ball of packaging/zahlfuchs.svg, painted
// here so that the window has it without an SVG image plugin.
#include <QIcon>

namespace zf::ui {

QIcon appIcon();

} // namespace zf::ui
