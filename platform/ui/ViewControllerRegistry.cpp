/*
 * Keeps one process-wide list of plain controller pointers, which ViewController's constructor and
 * destructor fill and empty.
 */
#include <ui/ViewControllerRegistry.h>

#include <algorithm>

namespace ui {
namespace {

std::vector<ViewController*>& registry()
{
    // Made on first use, so it exists however early a controller is constructed.
    static std::vector<ViewController*> controllers;
    return controllers;
}

} // namespace

void registerViewController(ViewController* controller)
{
    registry().push_back(controller);
}

void unregisterViewController(ViewController* controller)
{
    auto& controllers = registry();
    controllers.erase(std::remove(controllers.begin(), controllers.end(), controller), controllers.end());
}

bool isViewControllerRegistered(const ViewController* controller)
{
    const auto& controllers = registry();
    return std::find(controllers.begin(), controllers.end(), controller) != controllers.end();
}

// Returns a copy, so a caller can walk it while screens come and go; a pointer in it may meanwhile
// have died, which isViewControllerRegistered can tell.
std::vector<ViewController*> registeredViewControllers()
{
    return registry();
}

} // namespace ui
