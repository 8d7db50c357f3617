#pragma once

#include "ui/shell/dimmed_page.h"

class ActivityIndicator;

// The wait overlay `LayAguarde` of Tfrm5: "Aguarde..." and the activity indicator
// `AniIndicator1` in a white box; the pages below take neither clicks nor keys.
class WaitOverlay : public DimmedPage
{
    Q_OBJECT
public:
    WaitOverlay();

    ActivityIndicator* AniIndicator1;
};
