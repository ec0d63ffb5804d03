//# allFunctionsCalledOnLoad
// Put before the core's generated module and the page's joined modules: their functions are compiled with the file.
