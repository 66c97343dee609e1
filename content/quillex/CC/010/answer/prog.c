/*
 * Counts how often each digit occurs in a string.
 */
#include <stdio.h>

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
void fun(char *s, int num[])
{
    int i;
    /* Cleared here because the caller's array arrives unset. */
    for (i = 0; i < 10; i++)
        num[i] = 0;
    /* Subtracting '0' turns a digit character into its index, so '7' counts in num[7]. */
    for (i = 0; s[i] != '\0'; i++)
        if (s[i] >= '0' && s[i] <= '9')
            num[s[i] - '0']++;
}

int main(void)
{
    char s[] = "Tel: 010-62781234, Zip: 100084";
    int num[10], d;
    fun(s, num);
    for (d = 0; d < 10; d++)
        printf("%d:%d ", d, num[d]);
    printf("\n");
    return 0;
}
