#pragma once
// The pictures of the column dialog, drawn in code: the list's four state images (13 x 13) and
// the three button images (16 x 16: defaults, up, down).
#include <memory>

class TImageList;

std::unique_ptr<TImageList> make_column_state_images();
std::unique_ptr<TImageList> make_column_button_images();
