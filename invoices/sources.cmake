list(APPEND MIRVAL_CORE_SOURCES
    invoices/InvoiceOps.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    invoices/InvoiceCommands.cpp
    invoices/InvoiceDialog.cpp
    invoices/InvoiceLineBoxes.cpp
    invoices/TFNewPost.cpp
    invoices/TFRedNakl.cpp
    invoices/TFOtchetNakl.cpp
)
