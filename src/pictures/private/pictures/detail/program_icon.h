#pragma once
// The program icon as the windows carry it (_NET_WM_ICON on X11): the .ico
// file's image at its own size, and the desktop theme's drawings of the same
// design at the sizes it lacks, so that large task bars and HiDPI panels need
// not blow up the small one.

#include <QIcon>
#include <span>

namespace vcl {

// A null icon when `icoFile` yields no image: the theme's drawings alone
// would stand for an icon the program does not have. PNG files that do not
// decode, or that repeat a size already held, are left out.
QIcon ProgramIcon(std::span<const unsigned char> icoFile,
                  std::span<const std::span<const unsigned char>> themePngFiles);

}  // namespace vcl
