/*
 * The viewer's plug-in interface: the values and records that cross the boundary between the
 * viewer (host) and a plug-in, the host functions that a plug-in calls, and the entry points a
 * plug-in exports. C-compatible; used by the viewer and by plug-ins alike.
 *
 * The host exports its functions by name from its executable; a plug-in looks each one up at
 * load time and treats a missing one as inert. Texts are zero-terminated UTF-16, owned by
 * whoever passes them; a null text reads as the empty text. Keys are zero-terminated ASCII.
 */
#ifndef ARDENVIEW_SDK_H
#define ARDENVIEW_SDK_H

#include <stdbool.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

/* The calling-convention word of the host functions and plug-in exports (empty on x86-64). */
#define ARDV_CALL

#ifdef __cplusplus
extern "C" {
#endif

typedef uint64_t object_id;          /* one model object, or one of the two special ids */
typedef uint32_t ardv_handle;        /* the plug-in handle the host gives to on_plugin_load */
typedef uint32_t ardv_color;         /* 0x00BBGGRR */
typedef void* ardv_window;           /* a window of the host (the plug-in's owner window) */

typedef struct ardv_rect { int32_t left, top, right, bottom; } ardv_rect;
typedef struct ardv_version { int32_t major, minor; } ardv_version;

/* Filled by the plug-in's get_plugin_info; each text stays valid while the plug-in is loaded. */
typedef struct ardv_plugin_info {
    const char16_t* name;
    const char16_t* producer;
    const char16_t* web_address;
    const char16_t* contact;
    const char16_t* description;
    const char16_t* resource_folder;
} ardv_plugin_info;

/* Callback forms that a plug-in gives to the host. */
typedef void (ARDV_CALL *ardv_callback)(void);
typedef void (ARDV_CALL *ardv_callback_int)(int32_t value);
typedef bool (ARDV_CALL *ardv_callback_message)(uint32_t a, uint32_t b);

/* Host records. The caller allocates arrays of them zero-filled; the host fills the named
 * fields. Reserved fields are the host's own and are not read by plug-ins. */
typedef struct ardv_ObjectState {
    int32_t visibility;              /* 0 hidden, 1 shown, 2 transparent */
    uint8_t active;                  /* non-zero: active */
    uint8_t selected;                /* non-zero: selected */
    uint8_t reserved[2];
} ardv_ObjectState;

typedef struct ardv_ObjectInfo {
    uint64_t reserved0;
    const char16_t* name;            /* may be null */
    const char16_t* description;     /* may be null */
    /* The entity's STEP name in upper case ("IFCWALLSTANDARDCASE"), null when the host has
     * none. Handed back to get_entity_type_name for the schema spelling. */
    const char* entity;
    uint8_t reserved1[12];
} ardv_ObjectInfo;

typedef struct ardv_PropertySet {
    uint32_t reserved0;
    const char16_t* name;            /* may be null */
} ardv_PropertySet;

enum ardv_value_type { ARDV_VALUE_TEXT = 0, ARDV_VALUE_REAL = 1, ARDV_VALUE_INTEGER = 2, ARDV_VALUE_BOOLEAN = 3 };

typedef struct ardv_Property {
    uint64_t reserved0;
    const char16_t* name;            /* may be null */
    int32_t value_type;              /* ardv_value_type */
    union {
        const char16_t* text;        /* value_type 0; may be null */
        double number;               /* value_type 1, 2, 3 (a boolean is false when 0.0) */
    } value;
} ardv_Property;

typedef struct ardv_Material {
    uint64_t reserved0;
    const char16_t* name;            /* may be null */
    uint8_t reserved1[4];
} ardv_Material;

typedef struct ardv_PropertyKey {
    object_id object;
    int32_t set_index;               /* index in the object's list of property sets */
} ardv_PropertyKey;

/*
 * The host functions that plug-ins call, as one list: X(result, name, (parameters), (arguments)).
 * Every function takes the plug-in handle first.
 */
#define ARDV_HOST_FUNCTIONS(X) \
    /* object lists, states and data */ \
    X(object_id, get_all_objects_id, (ardv_handle h), (h)) \
    X(object_id, get_selected_id, (ardv_handle h), (h)) \
    X(int32_t, get_all_objects, (ardv_handle h, object_id* ids, int32_t capacity), (h, ids, capacity)) \
    X(int32_t, get_selected, (ardv_handle h, object_id* ids, int32_t capacity), (h, ids, capacity)) \
    X(void, get_object_state, (ardv_handle h, const object_id* ids, ardv_ObjectState* states, int32_t count), (h, ids, states, count)) \
    X(bool, is_active, (ardv_handle h, object_id id), (h, id)) \
    X(bool, has_representation, (ardv_handle h, object_id id), (h, id)) \
    X(void, get_object_info, (ardv_handle h, const object_id* ids, ardv_ObjectInfo* infos, int32_t count), (h, ids, infos, count)) \
    X(const char16_t*, get_entity_type_name, (ardv_handle h, const char* entity), (h, entity)) \
    X(int32_t, get_user_data, (ardv_handle h, object_id id), (h, id)) \
    X(void, set_user_data, (ardv_handle h, object_id id, int32_t tag, bool with_children), (h, id, tag, with_children)) \
    X(int32_t, get_property_sets, (ardv_handle h, object_id id, ardv_PropertySet* sets, int32_t capacity), (h, id, sets, capacity)) \
    X(int32_t, get_properties, (ardv_handle h, const ardv_PropertyKey* key, ardv_Property* props, int32_t capacity), (h, key, props, capacity)) \
    X(int32_t, get_object_materials, (ardv_handle h, object_id id, ardv_Material* materials, int32_t capacity), (h, id, materials, capacity)) \
    /* viewer actions */ \
    X(void, select, (ardv_handle h, object_id id, bool selected), (h, id, selected)) \
    X(void, select_many, (ardv_handle h, const object_id* ids, int32_t count, int32_t mode), (h, ids, count, mode)) \
    X(void, unselect_openings, (ardv_handle h, object_id id), (h, id)) \
    X(void, zoom_to, (ardv_handle h, object_id id), (h, id)) \
    X(void, invalidate, (ardv_handle h), (h)) \
    X(void, set_object_visible, (ardv_handle h, object_id id, int32_t state, bool with_children), (h, id, state, with_children)) \
    X(void, set_object_active, (ardv_handle h, object_id id, bool active, bool with_children), (h, id, active, with_children)) \
    X(void, select_property, (ardv_handle h, int32_t set_index, int32_t property_index, bool value), (h, set_index, property_index, value)) \
    X(void, show_ifc_structure_grid, (ardv_handle h, bool show), (h, show)) \
    /* texts, colours and view */ \
    X(const char16_t*, get_language, (ardv_handle h), (h)) \
    X(bool, load_texts, (ardv_handle h, const char16_t* path), (h, path)) \
    X(const char16_t*, get_text, (ardv_handle h, const char* key), (h, key)) \
    X(ardv_color, get_gui_color, (ardv_handle h, int32_t index), (h, index)) \
    X(bool, is_touch_mode, (ardv_handle h), (h)) \
    X(void, get_view_rect, (ardv_handle h, ardv_rect* rect), (h, rect)) \
    /* ribbon */ \
    X(int32_t, create_group, (ardv_handle h, int32_t tab, const char16_t* caption), (h, tab, caption)) \
    X(int32_t, create_button, (ardv_handle h, int32_t group, ardv_callback callback), (h, group, callback)) \
    X(void, set_button_text, (ardv_handle h, int32_t button, const char16_t* caption, const char16_t* hint), (h, button, caption, hint)) \
    X(void, set_button_image, (ardv_handle h, int32_t button, const char16_t* path), (h, button, path)) \
    X(void, set_button_small_image, (ardv_handle h, int32_t button, const char16_t* path), (h, button, path)) \
    X(int32_t, clicked_button, (ardv_handle h), (h)) \
    X(int32_t, get_draw_object_id, (ardv_handle h), (h)) \
    /* host events: each registers the callback for the event of the same name */ \
    X(void, on_property_change, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_measure_change, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_tab_sheet_placement, (ardv_handle h, ardv_callback_int callback), (h, callback)) \
    X(void, on_tab_sheet_change, (ardv_handle h, ardv_callback_int callback), (h, callback)) \
    X(void, on_plugin_message, (ardv_handle h, ardv_callback_message callback), (h, callback)) \
    X(void, on_model_load, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_model_clear, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_save_kpf, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_object_list_changed, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_selection_change, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_hover, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_draw, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_draw_object_click, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_context_menu, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_gallery_item_context_menu, (ardv_handle h, ardv_callback callback), (h, callback)) \
    X(void, on_tab_change, (ardv_handle h, ardv_callback callback), (h, callback))

/* Function-pointer types of the host functions: ardv_fn_<name>. */
#define ARDV_DECLARE_FN_TYPE(result, name, params, args) typedef result (ARDV_CALL *ardv_fn_##name) params;
ARDV_HOST_FUNCTIONS(ARDV_DECLARE_FN_TYPE)
#undef ARDV_DECLARE_FN_TYPE

/* The plug-in's exported entry points, by name. */
typedef void (ARDV_CALL *ardv_export_get_api_verion)(const ardv_version* host, ardv_version* plugin);
typedef void (ARDV_CALL *ardv_export_get_plugin_info)(ardv_plugin_info* info);
typedef void (ARDV_CALL *ardv_export_on_plugin_load)(ardv_handle handle, bool flag, ardv_window owner);
typedef void (*ardv_export_on_plugin_unload)(void);
typedef void (*ardv_export_on_gui_colors_change)(void);
typedef int32_t (ARDV_CALL *ardv_export_on_drag_enter)(uint32_t a, uint32_t b, uint32_t c);
typedef int32_t (ARDV_CALL *ardv_export_on_drag_over)(uint32_t a, uint32_t b, uint32_t c);
typedef int32_t (ARDV_CALL *ardv_export_on_drop)(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

#ifdef __cplusplus
} /* extern "C" */

namespace viewer {
using ObjectState = ardv_ObjectState;
using ObjectInfo = ardv_ObjectInfo;
using PropertySet = ardv_PropertySet;
using Property = ardv_Property;
using Material = ardv_Material;
using PropertyKey = ardv_PropertyKey;
} // namespace viewer
#endif

#endif /* ARDENVIEW_SDK_H */
