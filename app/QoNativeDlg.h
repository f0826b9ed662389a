#pragma once
// The dialog base for hosting a native ad. Nothing gives it an ad; it adds nothing to QoDialog.
#include "app/QoDialog.h"

class QoNativeDlg : public QoDialog {};
