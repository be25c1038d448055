#pragma once
// Tree drawing of the library: the expand/collapse buttons, the node offsets and the dotted
// connector lines of one tree row (nodes are Smp_Node, smp_tree.h).
#include "components/cmpt/controls/smp_tree.h"
#include "platform/graphics/gdi.h"

// Copies the 9 x 9 '-' button (expanded) or '+' button to rect's top-left corner.
void drawTreeButton(HDC hdc, const TRect* rect, bool expanded);
// The offset of a node's content in its cell: (level - baseLevel) x 10 + 16 (6 less without the
// sign's room), or 0 for a node on the base level that shows no expand sign.
int getTreeIndent(Smp_Node* node, int baseLevel, bool withSign);
// Whether x lies in the 18-pixel zone left of the node's content (both ends excluded).
bool hitTreeSign(Smp_Node* node, int baseLevel, int x);
// The connectors of one tree row: the button of a node with children, its own connector, and the
// lines of the ancestors that have siblings below. nextRowNode is the node of the following row
// (null after the last row), root the node whose level is the display's base level; singleRoot
// shows no connector for the root's own row; textTop places the line middle in the cell; gray
// lines use the dotted gray pen, else the dotted silver pen.
void drawTreeLines(HDC hdc, Smp_Node* node, Smp_Node* nextRowNode, TRect cell, Smp_Node* root, bool singleRoot,
                   int textTop, bool grayLines);
