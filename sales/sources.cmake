list(APPEND MIRVAL_CORE_SOURCES
    sales/SalesOps.cpp
    sales/DailySales.cpp
)
list(APPEND MIRVAL_UI_SOURCES
    sales/SalesCommands.cpp
    sales/TFOtchDey.cpp
    sales/SalesChart.cpp
    sales/SalesChartWindow.cpp
)
