// A modal information box of the system, for short texts such as an about box.
#pragma once

namespace os {

class InfoBox {
public:
    // Shows text (lines separated by carriage returns) under caption with one OK
    // button, owned by ownerWindow, and returns when the user has closed it.
    // False when it was not shown: the system has no such box (Linux) or there
    // is no owner window; the caller then shows the text its own way.
    bool show(void* ownerWindow, const char* caption, const char* text) const;
};

}  // namespace os
