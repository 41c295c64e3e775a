/*
 * Keeps one process-wide test in a function-local static, created on first use, and answers false
 * while either the object or the test is missing.
 */
#include "core/language/TMPDropDownItemChecker.h"

#include <utility>

namespace Spatium {
namespace {

TMPDropDownItemChecker::ItemTest& Test() {
    static TMPDropDownItemChecker::ItemTest test;
    return test;
}

}  // namespace

void TMPDropDownItemChecker::SetItemTest(ItemTest test) { Test() = std::move(test); }

bool TMPDropDownItemChecker::Check(const Engine::GameObject* object) {
    return object && Test() && Test()(*object);
}

}  // namespace Spatium
