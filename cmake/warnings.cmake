# Our own code builds warning-free in both targets; third-party code keeps its own flags.
function(torvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
