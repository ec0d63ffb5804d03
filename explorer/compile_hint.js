//# allFunctionsCalledOnLoad
// Put before the generated module: its functions are compiled with the file, as the page's are.
