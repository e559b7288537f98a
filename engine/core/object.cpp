/*
 * Holds the one shared queue, created on first use.
 */
#include "engine/core/object.hpp"

namespace engine {

DeferredCalls& deferred_calls() {
    static DeferredCalls calls;
    return calls;
}

}  // namespace engine
