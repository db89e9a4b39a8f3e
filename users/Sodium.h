#pragma once

/// Initialises libsodium on first use; false when the library cannot be used, in which case
/// nothing may be hashed or protected.
bool SodiumReady();
