// The place of a row in a table: its section and its row within that section.
#pragma once

namespace ui {

struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forRow(int row, int section) { return IndexPath{section, row}; }
    bool operator==(const IndexPath&) const = default;
};

} // namespace ui
