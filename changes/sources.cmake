list(APPEND MIRVAL_CORE_SOURCES
    changes/ChangeKinds.cpp
    changes/History.cpp
    changes/ListChanges.cpp
    changes/RecoveryStore.cpp
    changes/RecoveryWriter.cpp
)
