#pragma once
// The service base now lives with the services.
#include "services/BaseClass.h"
