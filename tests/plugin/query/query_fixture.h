#pragma once
// A plug-in object bound to the stand-in viewer's exported functions, and a small model built
// in code for it: the engines run through the plug-in's real binding.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/host.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "tests/plugin/query/query_texts.h"

namespace query_test {

inline const char module_anchor = 0;

// Builds a model in code; each helper answers the object so that a test can adjust it.
class ModelBuilder {
public:
    ModelBuilder() : m(std::make_unique<host::Model>()) {}

    host::Object& object(object_id id, const char16_t* name = nullptr, const char* entity = "IFCWALL") {
        host::Object& o = m->add_object(id);
        o.name = name ? m->text(name) : nullptr;
        o.entity = entity ? m->entity(entity) : nullptr;
        return o;
    }
    host::Text text(const char16_t* t) { return t ? m->text(t) : nullptr; }
    void select(host::Object& o, bool on = true) { m->select(o, on); }

    host::Property text_property(const char16_t* name, const char16_t* value) {
        return {text(name), ARDV_VALUE_TEXT, text(value), 0.0};
    }
    host::Property number_property(const char16_t* name, int32_t type, double value) {
        return {text(name), type, nullptr, value};
    }
    // Appends a property set to the object.
    void add_set(host::Object& o, const char16_t* set_name, std::vector<host::Property> properties) {
        o.property_sets.push_back(m->add_property_set({text(set_name), std::move(properties)}));
    }
    void add_materials(host::Object& o, std::vector<const char16_t*> names) {
        for (const char16_t* n : names) o.materials.push_back(text(n));
    }

    std::unique_ptr<host::Model> m;
};

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        resolve_host_api();
        host::Host::instance().reset();
        plugin.handle = host::Host::instance().new_plugin_slot();
        set_query_texts(plugin.texts);
    }
    void TearDown() override { host::Host::instance().reset(); }

    // Hands the built model to the viewer and lets the plug-in read it afresh.
    void load(ModelBuilder& builder) {
        host::Host::instance().set_model(std::move(builder.m));
        plugin.property_names.clear();
        plugin.grouped_property_names.clear();
        plugin.collect_property_names();
    }

    Plugin plugin{&module_anchor};
};

} // namespace query_test
