#include "engine/render/Environment.h"

#include "engine/core/Engine.h"

namespace sky {

void Environment::Reflect(ClassBuilder<Environment>& c) {
    c.Field("fog", &Environment::fog);
    c.Field("fogDensity", &Environment::fogDensity);
}

Environment* Environment::Find(const Engine& engine) { return engine.FindObjectOfType<Environment>(); }

}  // namespace sky
