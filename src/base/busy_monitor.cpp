// The busy protocol is an interface; this unit anchors its vtable.
#include "busy_monitor.h"
