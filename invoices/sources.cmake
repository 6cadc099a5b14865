list(APPEND MIRVAL_CORE_SOURCES
    invoices/InvoiceOps.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    invoices/InvoiceCommands.cpp
)
