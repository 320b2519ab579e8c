// Property-list files written for tests, in XML or in binary form (through libplist itself).
#pragma once

#include <string>
#include <vector>

namespace testsupport {

std::string xmlPropertyList(const std::vector<std::string>& texts);
std::string binaryPropertyList(const std::vector<std::string>& texts);

} // namespace testsupport
