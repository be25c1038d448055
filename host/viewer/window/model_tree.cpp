#include "host/viewer/window/model_tree.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/rtl/unicode_string.h"

namespace viewer_app {

std::u16string object_label(const host::Model& model, const host::Object& o) {
    std::u16string entity;
    if (o.entity)
        if (host::Text t = model.entity_type_name(o.entity)) entity = t;
    std::u16string name = o.name ? std::u16string(o.name) : std::u16string();
    if (entity.empty()) return name.empty() ? u"#" + Utf8ToUtf16(std::to_string(o.id)) : name;
    return name.empty() ? entity : entity + u"  " + name;
}

std::vector<TreeLine> model_tree_lines(const host::Model& model, size_t limit) {
    std::unordered_set<object_id> children;
    for (const host::Object& o : model.objects())
        for (object_id c : o.children) children.insert(c);
    std::vector<const host::Object*> roots;
    for (const host::Object& o : model.objects())
        if (!children.count(o.id) && !o.children.empty()) roots.push_back(&o);
    // The project leads; other roots keep the file's order.
    std::stable_partition(roots.begin(), roots.end(),
                          [](const host::Object* o) { return o->entity && std::strcmp(o->entity, "IFCPROJECT") == 0; });
    std::vector<TreeLine> lines;
    std::unordered_set<object_id> seen;
    struct Item { const host::Object* o; int level; };
    for (const host::Object* root : roots) {
        std::vector<Item> stack{{root, 0}};
        while (!stack.empty() && lines.size() < limit) {
            Item it = stack.back();
            stack.pop_back();
            if (!seen.insert(it.o->id).second) continue;
            lines.push_back({it.o->id, it.level, object_label(model, *it.o)});
            for (auto c = it.o->children.rbegin(); c != it.o->children.rend(); ++c)
                if (const host::Object* child = model.find(*c)) stack.push_back({child, it.level + 1});
        }
    }
    return lines;
}

}  // namespace viewer_app
