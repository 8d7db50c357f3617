#pragma once

// True when the system offers at least one camera (a video input device).
bool cameraAvailable();
