// An amount engine that uses nothing of the system.
#include <vector>
