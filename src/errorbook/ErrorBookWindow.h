#pragma once

#include "written/PaperWindow.h"

#include <optional>

namespace state {
class ErrorBookStore;
class GerneralModule;
}  // namespace state

namespace errorbook {

using ErrorBookDeps = written::WindowDeps;

using written::addPictureButton;
using written::face;
using written::img;
using written::shapeWindow;

// The store on the program's database; nothing before the database is open.
std::optional<state::ErrorBookStore> errorBookStore(const state::GerneralModule& module);

// Says that the error book could not be read or changed.
void reportStoreError(const state::GerneralModule& module, const QString& message);

}  // namespace errorbook
