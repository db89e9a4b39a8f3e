#pragma once

/// A loopback port below the system's ephemeral range that nothing listens on now, for a
/// server a test starts. A port the system hands out itself can be taken at once as another
/// test's outgoing source port. 0 when none was found.
int FreeLoopbackPort();
