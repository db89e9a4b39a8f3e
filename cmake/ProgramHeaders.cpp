// The precompiled headers of the program's own targets are made with this file.
