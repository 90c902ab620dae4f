#pragma once
// The backend this build of the platform stands on.
#include "backend/Backend.h"

namespace platform {

// Made in SelectedBackend.cpp, the one file of the platform that names a backend: a build on
// another backend replaces that file and nothing else.
backend::BackendFactory& SelectedBackendFactory();

} // namespace platform
