#include "components/cmpt/controls/cmpt_tree_draw.h"

#include "components/cmpt/controls/cmpt_static.h"

namespace {

// Whether the node shows an expand/collapse sign: it has children and may show them.
bool shows_sign(const Smp_Node* node) { return node->first_child && !(node->flags & SMP_NO_SIGN); }

// Whether a sibling that is not hidden follows the node: its parent's connector runs on below it.
// (Hidden siblings get no row, so a connector reaching down to them would lead nowhere.)
bool has_shown_sibling_after(const Smp_Node* node) {
    for (const Smp_Node* s = node->next; s; s = s->next)
        if (!s->is_hidden()) return true;
    return false;
}

// The connector lines of one row, drawn with one of the shared dotted pens, selected at the first
// line and the previous pen put back at the end.
class Row_lines {
public:
    Row_lines(HDC hdc, HPEN pen) : hdc_(hdc), pen_(pen) {}
    ~Row_lines() {
        if (old_) SelectObject(hdc_, old_);
    }
    void line(int x1, int y1, int x2, int y2) {
        move(x1, y1);
        to(x2, y2);
    }
    void move(int x, int y) {
        select();
        MoveToEx(hdc_, x, y, nullptr);
    }
    void to(int x, int y) { LineTo(hdc_, x, y); }

private:
    void select() {
        if (!old_) old_ = SelectObject(hdc_, pen_);
    }
    HDC hdc_;
    HPEN pen_;
    HGDIOBJ old_ = nullptr;
};

} // namespace

void drawTreeButton(HDC hdc, const TRect* rect, bool expanded) {
    if (!hdc || !rect) return;
    const int n = Static::tree_button_size;
    BitBlt(hdc, rect->Left, rect->Top, n, n, Static::get().tree_button->Canvas->Handle, expanded ? n : 0, 0, SRCCOPY);
}

int getTreeIndent(Smp_Node* node, int baseLevel, bool withSign) {
    if (!node) return 0;
    if (node->level != baseLevel || shows_sign(node)) return (node->level - baseLevel) * 10 + 16 - (withSign ? 0 : 6);
    return 0;
}

bool hitTreeSign(Smp_Node* node, int baseLevel, int x) {
    const int c = getTreeIndent(node, baseLevel, true);
    return c - 18 < x && x < c;
}

void drawTreeLines(HDC hdc, Smp_Node* node, Smp_Node* nextRowNode, TRect cell, Smp_Node* root, bool singleRoot,
                   int textTop, bool grayLines) {
    if (!hdc || !node || !root) return;
    const int base = root->level;
    const bool rootRow = singleRoot && node == root;
    SIZE text;
    GetTextExtentPoint32W(hdc, u"Wy", 2, &text);
    const int yMid = cell.Top + textTop + text.cy / 2 + 2;
    const int x = cell.Left + 8 + getTreeIndent(node, base, false);
    const Static& shared = Static::get();
    Row_lines lines(hdc, grayLines ? shared.dotted_gray_pen : shared.dotted_silver_pen);

    if (shows_sign(node)) {
        const TRect sign(x - 15, yMid - 4, x - 6, yMid + 5);
        drawTreeButton(hdc, &sign, node->is_expanded());
        lines.line(x - 1, yMid, sign.Right - 1, yMid);
        if (node->parent && !rootRow && node->level > base) {
            const int xv = sign.Left - 6;
            lines.line(sign.Left - 2, yMid, xv, yMid);
            if (has_shown_sibling_after(node)) lines.line(xv, cell.Top, xv, cell.Bottom);
            else lines.to(xv, cell.Top - 1);
        }
        if (node->is_expanded() && nextRowNode && nextRowNode->parent == node)
            lines.line(sign.Left + 4, sign.Bottom, sign.Left + 4, cell.Bottom);
    } else if (!rootRow && node->level > base) {
        const int xv = x - 21;
        lines.line(x - 2, yMid, xv, yMid);
        const bool full = !node->parent ||
                          (node != node->parent->last_child && nextRowNode && nextRowNode->parent == node->parent);
        if (full) lines.line(xv, cell.Top, xv, cell.Bottom);
        else lines.to(xv, cell.Top - 1);
    }

    // Ancestors with siblings below continue their connectors through this row, 10 pixels apart.
    int k = 2;
    Smp_Node* child = node->parent;
    for (Smp_Node* anc = child ? child->parent : nullptr; anc && anc->level >= base; anc = anc->parent) {
        if (has_shown_sibling_after(child)) {
            const int xv = x - 10 * k - 11;
            lines.line(xv, cell.Top, xv, cell.Bottom);
        }
        ++k;
        child = anc;
    }
}
