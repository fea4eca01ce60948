#pragma once
// The private LibreOffice profile of one workbook fill: a fresh folder in the
// temporary folder, named after the exporting process. When the fill is
// over, whatever office still runs on the profile is ended and the folder
// removed, however the fill ended. Folders of exports whose process is gone
// (a killed program) are removed at the next fill.
#include <string>

class TOfficeProfile {
public:
  // Removes stale profiles first; throws EUserError when no folder can be made.
  TOfficeProfile();
  ~TOfficeProfile();
  TOfficeProfile(const TOfficeProfile &) = delete;
  TOfficeProfile &operator=(const TOfficeProfile &) = delete;

  const std::string &Folder() const { return FFolder; }

private:
  std::string FFolder;
};

// The name every profile folder of the program's fills starts with.
inline const std::string kOfficeProfilePrefix = "tallymere-office-";

// True when a running process was started on the profile folder of that
// name (an office started with -env:UserInstallation naming it).
bool OfficeProfileInUse(const std::string &folderName);
// Ends (SIGKILL) every process started on the profile folder of that name.
void EndOfficeProcesses(const std::string &folderName);
// Removes the profile folders in the temporary folder whose exporting
// process has ended and that no office runs on.
void RemoveStaleOfficeProfiles();
