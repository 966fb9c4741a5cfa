#ifndef AJEDREZ_ZORVEL_VERSION_H
#define AJEDREZ_ZORVEL_VERSION_H

// The program's version record, in one place for the Windows resource script and the program.

#define ZORVEL_PRODUCT_NAME "Ajedrez Zorvel"
#define ZORVEL_INTERNAL_NAME "Ajedrez Zorvel"
#define ZORVEL_ORIGINAL_FILENAME "Ajedrez Zorvel.exe"
#define ZORVEL_VERSION "1.00"
#define ZORVEL_VERSION_NUMBER 1, 0, 0, 0

#ifndef RC_INVOKED

namespace startup {

/// The entries of the version record, one "Name=Value" a line, as the program carries them where
/// executables have no version resource.
inline constexpr char kVersionRecord[] = "ProductName=" ZORVEL_PRODUCT_NAME "\n"
                                         "InternalName=" ZORVEL_INTERNAL_NAME "\n"
                                         "OriginalFilename=" ZORVEL_ORIGINAL_FILENAME "\n"
                                         "FileVersion=" ZORVEL_VERSION "\n"
                                         "ProductVersion=" ZORVEL_VERSION "\n";

} // namespace startup

#endif // RC_INVOKED

#endif // AJEDREZ_ZORVEL_VERSION_H
