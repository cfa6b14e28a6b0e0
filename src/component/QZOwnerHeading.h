#pragma once
// The heading of a list about one row of its opener (a client, an order):
// a raised, bold label 775 wide centred over the grid, and under the grid a
// hidden "正在处理数据......" that stands in its place while it is rebuilt.
class QFrame;
class QLabel;

namespace qz {

struct OwnerHeading {
    QFrame* panel; // "Panel3"
    QLabel* label; // "QZ3DLabel1"
    QLabel* busy;  // "PanelShow"
};
// Builds both into `panel1`, a pop-up's column of grid and panels.
OwnerHeading AddOwnerHeading(QFrame* panel1);

} // namespace qz
