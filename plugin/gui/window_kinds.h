#pragma once
// The kind of each window slot, one function a window, each in a file of its own
// (find_window_kind.cpp, ...): a window joins the plug-in by filling in its function.
#include "plugin/gui/window_kind.h"

WindowKind find_window_kind();      // Tfrm_find
WindowKind group_window_kind();     // Tfrm_group
WindowKind filter_window_kind();    // Tfrm_filter
WindowKind select_window_kind();    // Tfrm_select
WindowKind user_tag_window_kind();  // Tfrm_user_tag
