// Placeholder; written in its own change.
#include "hosts/headless/headless_host.h"
