#include "LinkClosure.h"

#include <gtest/gtest.h>

namespace {

// The forms and texts put the link's kinds into words for the window, recorder-cli and the
// collector alike: they stand on the link and QtCore, never on a window or another room.
TEST(FormsRoom, StandsOnTheLinkAndQtCoreAlone) {
    ExpectStandsOnWithoutWidgets(QStringLiteral(FORMS_ROOM_LINKS), QStringLiteral("forms"),
                                 {QStringLiteral("forms"), QStringLiteral("link")});
}

}  // namespace
