// The rate of the line as the program on the other end set it. Apart from PtyLink.cpp:
// termios2 (which carries any rate, 14400 too) and <termios.h> cannot share a file.

#include "PtyLink.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

int PtyLink::lineRate() const {
    struct termios2 settings {};
    if (slave_ == -1 || ioctl(slave_, TCGETS2, &settings) != 0) return 0;
    return static_cast<int>(settings.c_ospeed);
}
