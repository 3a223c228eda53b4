#pragma once
// The browser's forms of the settings and the records: JSON in the page's
// local storage, read and written by the browser's own JSON, the values
// going through the same checks as the desktop's files.
//   mazecaster.settings  {"volume": 70, "mute": false, "keys": {"walk": "Up, W"}}
//   mazecaster.records   {"records": {"1 Real": 412}}

#include "ui/records.h"
#include "ui/settings.h"

namespace mc {

SettingsForm JsonSettingsForm();
RecordsForm JsonRecordsForm();

}  // namespace mc
