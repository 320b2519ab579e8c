// The screens alive in the process, in the order they were made: whom the application tells
// that memory runs low. Screens enter on construction and leave on destruction.
#pragma once

#include <vector>

namespace ui {

class ViewController;

void registerViewController(ViewController* controller);
void unregisterViewController(ViewController* controller);
bool isViewControllerRegistered(const ViewController* controller);
std::vector<ViewController*> registeredViewControllers();

} // namespace ui
