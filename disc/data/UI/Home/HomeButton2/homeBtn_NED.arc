HOME menu layout archive (_NED): a placeholder of the menu stand-in, handed to it but not read.
