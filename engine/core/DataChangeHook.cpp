#include "engine/core/DataChangeHook.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<DataChangeHook> gHook{nullptr};
}

void setDataChangeHook(DataChangeHook hook) { gHook.store(hook); }

void notifyDataChanged()
{
    if (DataChangeHook hook = gHook.load()) hook();
}

}  // namespace engine
