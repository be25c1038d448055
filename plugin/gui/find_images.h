#pragma once
// The search window's button images, by index: 0 previous, 1 search, 2 search disabled,
// 3 previous disabled, 4 next disabled, 5 select all, 6 select all disabled, 7 next,
// 8 options open, 9 options closed, 10 search (spare).
#include <memory>

#include "platform/graphics/image_list.h"

enum FindImage {
    FIND_IMG_LEFT = 0,
    FIND_IMG_FIND = 1,
    FIND_IMG_FIND_DISABLED = 2,
    FIND_IMG_LEFT_DISABLED = 3,
    FIND_IMG_RIGHT_DISABLED = 4,
    FIND_IMG_SELECT_ALL = 5,
    FIND_IMG_SELECT_ALL_DISABLED = 6,
    FIND_IMG_RIGHT = 7,
    FIND_IMG_OPTIONS_OPEN = 8,
    FIND_IMG_OPTIONS_CLOSED = 9,
};

// The eleven images (16 x 16) from the platform's image files; the disabled ones are grey copies.
// An image file that cannot be read leaves an empty image in its place.
std::unique_ptr<TImageList> make_find_images();
