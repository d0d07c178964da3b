// The main role's services are the controller's own files (main_role*.cpp) and the
// pixel-avatar helpers of the toolkit; this unit only checks the header stands alone.
#include "src/app/world/main_role_services.h"
