/*
 * Runs the shared archive suite with the SQLite engine alone.
 */
#include "ArchiveSuite.h"

INSTANTIATE_TEST_SUITE_P(Engine, ArchiveOn, testing::Values(ArchivePlace::Engine::SQLite),
                         EngineName());
