#include "plugin/gui/gui_user_tag.h"
#include "plugin/gui/window_kinds.h"

// Made by the results' "..." items, with the plug-in's captions; no event reaches it.
WindowKind user_tag_window_kind() {
    WindowKind kind;
    kind.create = [](Plugin& plugin) -> TCustomForm* {
        auto* dialog = new Tfrm_user_tag(nullptr);
        dialog->Caption = plugin.texts.set_user_tag;
        dialog->btn_ok->Caption = plugin.texts.ok;
        return dialog;
    };
    return kind;
}
