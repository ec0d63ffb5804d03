//# allFunctionsCalledOnLoad
// Put before the generated module: its functions are compiled as it streams in, as the page's are.
