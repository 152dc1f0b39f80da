HOME menu layout archive (_ITA): a placeholder of the menu stand-in, handed to it but not read.
