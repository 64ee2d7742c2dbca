/*
 * Gives each distinct name a dense id, its index in names_; nothing is ever removed, so an id once
 * handed out stays valid.
 */
#include "engine/core/NameTable.h"

namespace engine {

uint32_t NameTable::Intern(std::string_view name) {
    if (auto found = ids_.find(name); found != ids_.end()) return found->second;
    auto id = static_cast<uint32_t>(names_.size());
    names_.emplace_back(name);
    ids_.emplace(std::string(name), id);
    return id;
}

uint32_t NameTable::Find(std::string_view name) const {
    auto found = ids_.find(name);
    return found == ids_.end() ? kUnknown : found->second;
}

}  // namespace engine
