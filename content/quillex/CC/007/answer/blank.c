/*
 * Copies the characters at even indices of s into t, so "ABCDEFGHIJK" becomes "ACEGIK".
 */
#include <stdio.h>

void fun(char *s, char *t)
{
    int i, j = 0;
    for (i = 0; s[i] != '\0'; i++)
/**********found**********/
        if (i % 2 == 0)
/**********found**********/
            t[j++] = s[i];
/**********found**********/
    t[j] = '\0';
}

int main(void)
{
    char s[] = "ABCDEFGHIJK";
    char t[80];
    fun(s, t);
    printf("%s\n", t);
    return 0;
}
